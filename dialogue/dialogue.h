#pragma once
// The title screen and the parameter dialogue on the text console.

#include <string>

#include "io/console.h"
#include "request/request.h"

namespace planetvis {

// Latitudes beyond this, in degrees north or south, end the dialogue with an input error.
inline constexpr double kLargestLatitude = 90.0;

// The nine lines of the title screen, each written with a line end.
const std::string& TitleScreenText();

// Clears the console, shows the title screen and reads one key. False when the key is
// Esc (the run ends at once), true for any other key.
bool TitleScreen(Console& console);

// Clears the console and asks for the year, the planet, the place, the time zone, the
// hatching answer, the colours and the margins, storing the answers in `request`: the
// longitude as typed, in hours; a hatching answer neither yes nor no asks no colour and
// draws no hatching; for a planet number outside 1 to 7, {planet} in the outputs' names
// becomes "planet" and the number ("planet0"). Throws InputError for a value that is not
// a number and for a latitude beyond 90 degrees north or south.
void ParameterDialogue(Console& console, ChartRequest& request);

}  // namespace planetvis
