#pragma once

// The colours of the program's windows.
namespace kestrun {

struct Rgb {
    int red;
    int green;
    int blue;
};

inline constexpr Rgb kMainViewBackground{255, 204, 102};
// Text-bearing controls of the main view, the About box and the axis-digit
// dialog.
inline constexpr Rgb kTextBackground{255, 255, 153};
// The section captions (id::JudgingCaption, id::CreationCaption,
// id::PatternCaption) and the panel header strips.
inline constexpr Rgb kCaptionBackground{204, 255, 153};
// A ticked digit of the grid: the main view's orange, deep enough to stand
// out from an unticked button in grey too.
inline constexpr Rgb kTickedDigitBackground{204, 102, 0};

// A rate of the analysis lists that fair draws explain badly: a pale red
// that keeps the black digits readable.
inline constexpr Rgb kOutsideChanceBackground{255, 176, 176};

} // namespace kestrun
