#pragma once
// CSV text of the tests' reference files and the program's tables read back: no field
// is quoted.

#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace planetvis {

// The lines of `in` after its header, each split at its commas (a line that ends in a
// comma ends in an empty field).
inline std::vector<std::vector<std::string>> CsvFieldsAfterHeader(std::istream& in) {
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream s(line);
    for (std::string field; std::getline(s, field, ',');) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

}  // namespace planetvis
