#pragma once

class QLabel;

namespace kestrun {

// The busy picture: a frame counter and the picture control it drives. Each
// step adds 1 to the counter and shows id::BusyFrame0, id::BusyFrame1 or
// id::BusyFrame2 for
// counter mod 3 = 0, 1, 2.
class BusyPicture
{
public:
    // Shows id::BusyFrame0 with the counter at 0.
    explicit BusyPicture(QLabel& picture);

    void Advance();
    // Back to id::BusyFrame0 with the counter at 0, as after a job.
    void Reset();
    int CurrentBitmapId() const;

private:
    void Show();

    QLabel& m_picture;
    int m_counter = 0;
};

} // namespace kestrun
