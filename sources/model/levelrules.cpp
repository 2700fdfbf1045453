/*
 * Subtracts from 100 both ways without clamping, so level 120 gives attenuation -20.
 */
#include "sources/model/levelrules.h"

int attenuationOfLevel(int level)
{
    return fullSourceLevel - level;
}

int levelOfAttenuation(int attenuation)
{
    return fullSourceLevel - attenuation;
}
