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
    m_picture.setAccessibleName(QStringLiteral("処理状況"));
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
    // What the turning picture shows a sighted player, in words: a job has
    // been running for so many steps of a second.
    m_picture.setAccessibleDescription(m_counter == 0 ? QStringLiteral("待機中")
                                                      : QStringLiteral("処理中（%1秒）").arg(m_counter));
}

} // namespace kestrun
