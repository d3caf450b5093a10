#include "dialogue/dialogue.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace planetvis {

namespace {

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

std::string BuildTitleScreen() {
  std::string text;
  auto line = [&text](const std::string& content) { text += content + "\n"; };
  line(Blanks(5) + "ACEST PROGRAM TRASEAZA GRAFICELE DE VIZIBILITATE ANUALE ALE PLANETELOR" +
       Blanks(1));
  line(Blanks(19) + "SI ESTE CONCEPUT PENTRU KORVANTELISMERODAX" + Blanks(19));
  line("");
  line(Blanks(14) + "planetvis " PLANETVIS_SHORT_VERSION
                    " - program liber, licenta GNU GPL v2 sau ulterioara");
  line("");
  line("");
  line(Blanks(32) + "Apasati :");
  line(Blanks(23) + "<Enter> pentru continuare");
  line(Blanks(27) + "<Esc> pentru iesire");
  return text;
}

// Writes a prompt without a line end; the answer is typed on the same line.
std::int16_t AskInteger(Console& console, const std::string& prompt, const std::string& what) {
  Write(console, prompt);
  return ReadInteger(console, what);
}

double AskReal(Console& console, const std::string& prompt, const std::string& what) {
  Write(console, prompt);
  return ReadReal(console, what);
}

}  // namespace

const std::string& TitleScreenText() {
  static const std::string text = BuildTitleScreen();
  return text;
}

bool TitleScreen(Console& console) {
  ClearScreen(console);
  Write(console, TitleScreenText());
  return ReadKey(console) != kEscKey;
}

namespace {

// The hatching answer and the colours it asks for.
void AskScreen(Console& console, ScreenRequest& screen) {
  Write(console, "doriti hasura ?  ( <D>a / <N>u ) ");
  const char hatchAnswer = ReadCharacter(console, "hatching answer");
  screen.hatching = hatchAnswer == 'd' || hatchAnswer == 'D';
  switch (hatchAnswer) {
    case 'd':
    case 'D': {
      // One answer colours the frame, the Sun and the planet: the fill is bounded by it.
      screen.hatchColour =
          AskInteger(console, "culoare hasura (0,1,2,..,15) = ", "hatching colour");
      const std::int16_t frame = AskInteger(
          console,
          "culoare margine,Soare,planeta (0,1,2,..,15) = ", "frame, Sun and planet colour");
      const std::int16_t twilight =
          AskInteger(console, "culoare crepuscul (0,1,2,..,15) = ", "twilight colour");
      screen.colours = {frame, twilight};
      break;
    }
    case 'n':
    case 'N': {
      const std::int16_t frame =
          AskInteger(console, "culoare margine (0,1,2,..,15) = ", "frame colour");
      const std::int16_t sun = AskInteger(console, "culoare Soare (0,1,2,..,15) = ", "Sun colour");
      const std::int16_t twilight =
          AskInteger(console, "culoare crepuscul (0,1,2,..,15) = ", "twilight colour");
      const std::int16_t planet =
          AskInteger(console, "culoare planeta (0,1,2,..,15) = ", "planet colour");
      screen.colours = {frame, sun, twilight, planet};
      break;
    }
    default:
      // Neither yes nor no: no colour is asked and no hatching is drawn. Rather than leave
      // every colour at 0 (black on black), the diagram takes the colours of a printed
      // chart on a dark screen.
      screen.colours.clear();
      break;
  }
}

// A planet number outside 1 to 7 draws the Sun and the twilight alone. {planet} in the
// file names then stands for the number as typed, "planet0-1993.png", rather than for
// nothing, which would make "-1993.png" or a hidden ".csv" of them.
void NameFilesAfterNumber(OutputPaths& outputs, std::int16_t number) {
  const std::string field = "{planet}";
  const std::string name = "planet" + std::to_string(number);
  for (std::string* pattern : {&outputs.image, &outputs.table, &outputs.chart}) {
    for (std::size_t at = pattern->find(field); at != std::string::npos;
         at = pattern->find(field, at + name.size())) {
      pattern->replace(at, field.size(), name);
    }
  }
}
}  // namespace

void ParameterDialogue(Console& console, ChartRequest& request) {
  ClearScreen(console);
  request.year = AskInteger(console, "ANUL = ", "year");
  const std::int16_t planet =
      AskInteger(console, "nr.planeta (1=Mercur,2=Venus,3=Marte,...) = ", "planet number");
  request.planets = {PlanetOfNumber(planet)};
  if (!request.planets.front()) NameFilesAfterNumber(request.outputs, planet);
  const double latitude =
      AskReal(console,
              "latitudinea locului (grade cu zecimale, pentru Bucuresti 44.413888) = ", "latitude");
  // Every answer is kept as typed but this one: no place lies beyond the poles, and a
  // chart for such a latitude would be plainly wrong, so the run ends as for a value
  // that is not a number.
  if (std::fabs(latitude) > kLargestLatitude) {
    char typed[40];
    std::snprintf(typed, sizeof typed, "%.10Lg", static_cast<long double>(latitude));
    throw InputError(std::string("planetvis: invalid latitude: \"") + typed +
                     "\" is beyond the poles (-90 to 90 degrees)");
  }
  request.latitudeDeg = latitude;
  request.longitude = Longitude::FromHours(AskReal(
      console,
      "longitudinea locului (ore cu zecimale, pentru Bucuresti 1.7397541) = ", "longitude"));
  request.zoneHours =
      AskInteger(console, "fusul orar (0,1,2,..,23, pentru Bucuresti 2) = ", "time zone");
  request.timeZoneName.reset();
  AskScreen(console, request.screen);
  request.screen.marginX =
      AskInteger(console, "margine Ox (pt.ecran 640 pe Ox de obicei 137 ) = ", "horizontal margin");
  request.screen.marginY =
      AskInteger(console, "margine Oy (pt.ecran 480 pe Oy de obicei 60 ) = ", "vertical margin");
}

}  // namespace planetvis
