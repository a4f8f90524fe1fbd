#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The languages the game ships: English, then each code po/LINGUAS lists
// (a new language is its catalogue and a line there, and no test edit).
inline std::vector<std::string> shippedLanguages() {
    std::vector<std::string> codes{"en"};
    std::ifstream in(BOSSBRAWL_SOURCE_CONTENT "/../po/LINGUAS");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        for (std::string code; words >> code;)
            if (code != "en") codes.push_back(code);
    }
    return codes;
}
