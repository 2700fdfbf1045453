/*
 * Records each variable's value and whether it was set before overwriting it, and puts that back
 * at destruction, so that an empty variable is told apart from an unset one.
 */
#include "environmentoverride.h"

#include <QtGlobal>

EnvironmentOverride::EnvironmentOverride(
    std::initializer_list<std::pair<const char *, QByteArray>> values)
{
    for (const auto &v : values) {
        saved.append({ v.first, qEnvironmentVariableIsSet(v.first), qgetenv(v.first) });
        qputenv(v.first, v.second);
    }
}

EnvironmentOverride::~EnvironmentOverride()
{
    for (const Saved &s : qAsConst(saved)) {
        if (s.wasSet)
            qputenv(s.name, s.value);
        else
            qunsetenv(s.name);
    }
}
