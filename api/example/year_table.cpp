// A program outside the tree built against the installed library: a planet's year at a
// place as CSV on standard output, and the year's phenomena of that planet on standard
// error. Usage: year_table YEAR PLANET(1-7) LATITUDE LONGITUDE TIMEZONE
//   c++ -o year_table year_table.cpp $(pkg-config --cflags --libs planetvis)

#include <planetvis/planetvis.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: year_table YEAR PLANET LATITUDE LONGITUDE TIMEZONE\n";
    return 2;
  }
  namespace api = planetvis::api;
  api::YearQuery query;
  query.year = std::atoi(argv[1]);
  query.planet = static_cast<api::Planet>(std::atoi(argv[2]));
  query.place = {std::atof(argv[3]), std::atof(argv[4]), 0, argv[5]};
  try {
    const api::YearTable table = api::ComputeYear(query);
    std::cout << api::TableCsv(table);
    for (const api::Phenomenon& p : api::Phenomena(query.year, query.place, {*query.planet})) {
      std::fprintf(stderr, "%.5f %s\n", p.utJD, p.kind.c_str());
    }
  } catch (const std::exception& error) {
    std::cerr << "year_table: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
