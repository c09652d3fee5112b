#pragma once

#include <QObject>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace kestrun {

// Qt's event queue orders what a thread wrote before posting an event ahead
// of what the receiver reads when it takes the event, but it locks inside
// Qt, where ThreadSanitizer cannot see it; under ThreadSanitizer the poster
// and the receiver state that ordering themselves.
inline void ReleaseToWindowThread([[maybe_unused]] const QObject& receiver)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<QObject*>(&receiver));
#endif
}

inline void AcquireFromWorker([[maybe_unused]] const QObject& receiver)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<QObject*>(&receiver));
#endif
}

} // namespace kestrun
