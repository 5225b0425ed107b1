#pragma once
// A page drawn from a plain list of items in page points from the top left:
// filled rectangles, lines, dots and texts, in that order. Every text is in the
// sheet's monospace face, so a text's box follows from its length alone.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct Box {
    double x = 0, y = 0, w = 0, h = 0; // pt: left, top, width, height
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

struct Rgb {
    double r = 0, g = 0, b = 0; // 0..1
};

struct FilledRect {
    Box box;
    Rgb fill;
};

// A line through the points in order; closed and filled, a polygon.
struct Polyline {
    std::vector<std::pair<double, double>> points; // pt
    double width = 0.8;                            // pt
    Rgb colour;
    bool dashed = false;
    bool filled = false;
};

struct Dot {
    double x = 0, y = 0, radius = 3; // pt
    Rgb colour;
};

// Code page 437 text filling its box: left to right, or upward (turned a
// quarter left, reading from the bottom of the box).
struct Text {
    std::string text;
    Box box;
    double size = 9; // pt
    Rgb colour;
    bool upward = false;
};

// Code page 437 text set from x with its baseline at baseline, at its size as
// it stands: the lines of a page of text, laid out by whoever made the page.
struct TextLine {
    std::string text;
    double x = 0, baseline = 0, size = 9; // pt
    Rgb colour;
};

struct Drawing {
    std::vector<FilledRect> rects;
    std::vector<Polyline> lines;
    std::vector<Dot> dots;
    std::vector<Text> texts;
    std::vector<TextLine> text_lines;
};

// The face's measures, in em: every character is as wide as every other.
inline constexpr double kTextAdvance = 0.602;
inline constexpr double kTextAscent = 0.76, kTextDescent = 0.24; // above and below the baseline

inline double text_width(std::string_view cp_text, double size) {
    return static_cast<double>(cp_text.size()) * kTextAdvance * size;
}

// The box of a text set left to right from x with its baseline at y.
inline Box text_box(std::string_view cp_text, double size, double x, double baseline) {
    return {x, baseline - kTextAscent * size, text_width(cp_text, size),
            (kTextAscent + kTextDescent) * size};
}

// The face every page of the sheet's PDF is set in.
inline constexpr const char* kSheetFace = "DejaVu Sans Mono";

// The face at size 1 as a PDF page sets it: the advance of one character, the
// pitch of its lines and the height above the baseline; 0 where it has none.
struct FaceMeasures {
    double advance = 0, height = 0, ascent = 0;
};
FaceMeasures measured_face();

inline double measured_advance() { return measured_face().advance; }

} // namespace platform
