#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace brindlet::bench {

// The sizes of a `--sizes 10000,100000` option.
inline std::vector<int> sizesFrom(const std::string& list) {
    std::vector<int> sizes;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) sizes.push_back(std::stoi(item));
    return sizes;
}

} // namespace brindlet::bench
