#include "fighter/TokenList.h"

void PushToken(std::vector<std::string>& list, std::string& joined, int maxSize,
               std::string token) {
    // An empty list has nothing to drop, whatever the kept size says.
    if (!list.empty() && static_cast<int>(list.size()) >= maxSize) {
        list.erase(list.begin());
        joined.clear();
        for (const auto& t : list) joined += t;
    }
    joined += token;
    list.push_back(std::move(token));
}
