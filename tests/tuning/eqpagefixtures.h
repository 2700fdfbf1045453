#pragma once
// Small helpers of the EQ page tests: a record of currentImage and a link
// group written as the link button writes it.

#include "device/globaldata.h"

#include <initializer_list>

inline OutputRecord &out(int ch)
{
    return currentImage.outputs[ch];
}

inline void link(std::initializer_list<int> channels, int group)
{
    for (int ch : channels) {
        outputLinkGroups[ch] = group;
        out(ch).linkGroup = quint8(group);
    }
}
