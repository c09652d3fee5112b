#include "platform/BusyPicture.h"

#include <QLabel>

#include "platform/Pictures.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

constexpr int kFrames[] = {id::BusyFrame0, id::BusyFrame1, id::BusyFrame2};

} // namespace

BusyPicture::BusyPicture(QLabel& picture) : m_picture(picture)
{
    Show();
}

void BusyPicture::Advance()
{
    ++m_counter;
    Show();
}

void BusyPicture::Reset()
{
    m_counter = 0;
    Show();
}

int BusyPicture::CurrentBitmapId() const
{
    return kFrames[m_counter % 3];
}

void BusyPicture::Show()
{
    m_picture.setPixmap(BusyFrame(CurrentBitmapId(), m_picture.devicePixelRatioF()));
}

} // namespace kestrun
