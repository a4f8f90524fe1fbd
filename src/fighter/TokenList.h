#pragma once

#include <string>
#include <vector>

// Appends a combo token to a kept list of at most `maxSize` tokens (the
// oldest goes first) and keeps `joined` equal to the list's concatenation.
void PushToken(std::vector<std::string>& list, std::string& joined, int maxSize, std::string token);
