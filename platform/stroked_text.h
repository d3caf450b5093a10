#pragma once
// Stroked text: Hershey's simplex Roman face ("futural"), drawn as 1-pixel lines.
// OutTextXY and TextExtent (graphics.h) use the face loaded here; the functions below
// take the face as an argument so that a missing face can be shown to draw nothing.

#include <string>

#include "platform/graphics.h"

struct hershey_font;

namespace planetvis {

// The face, loaded from the system's Hershey font directory on first use and kept for
// the rest of the run; null when its file cannot be read (texts then draw nothing).
const hershey_font* StrokedFace();

// The box the text fills in graphics' text style; {0, 0} without a face.
TextBox MeasureText(const hershey_font* face, const Graphics& graphics, const std::string& text);

// Draws the text into graphics.frame at (x, y) in the current colour, text style and
// justification, always with solid lines; nothing without a face.
void DrawText(Graphics& graphics, const hershey_font* face, int x, int y, const std::string& text);

}  // namespace planetvis
