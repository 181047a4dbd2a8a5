// Engine arrays as std::vector, so that tests can compare them whole.
#pragma once

#include <irrArray.h>

#include <vector>

template <typename T>
std::vector<T> ToVector(const irr::core::array<T>& array)
{
    std::vector<T> items;
    for (irr::u32 i = 0; i < array.size(); ++i)
        items.push_back(array[i]);
    return items;
}
