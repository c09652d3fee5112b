/*
 * Maps a play type to a fixed UTF-8 label; a value outside the enum reads as Straight.
 */
#include "core/PlayType.h"

namespace kestrun {

std::string_view PlayTypeLabel(PlayType playType)
{
    switch (playType) {
    case PlayType::Box:
        return "ボックス";
    case PlayType::Set:
        return "セット";
    case PlayType::Straight:
        break;
    }
    return "ストレート";
}

} // namespace kestrun
