/*
 * Maps a play type to its UTF-8 label; a value outside the enumeration also reads as "ストレート".
 */
#include "core/PlayType.h"

namespace kestrun {

Utf8Text PlayTypeLabel(PlayType playType)
{
    switch (playType) {
    case PlayType::Box:
        return {"ボックス"};
    case PlayType::Set:
        return {"セット"};
    case PlayType::Mini:
        return {"ミニ"};
    case PlayType::Straight:
        break;
    }
    return {"ストレート"};
}

} // namespace kestrun
