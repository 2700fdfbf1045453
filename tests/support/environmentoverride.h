/*
 * Declares a scope guard that overrides environment variables and restores them when it is
 * destroyed.
 */
#pragma once

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <utility>

// Sets environment variables for its lifetime.
class EnvironmentOverride
{
public:
    EnvironmentOverride(std::initializer_list<std::pair<const char *, QByteArray>> values);
    ~EnvironmentOverride();

private:
    struct Saved
    {
        // Only the pointer is kept, so the name must outlive the object, as a string literal does.
        const char *name;
        bool wasSet;
        QByteArray value;
    };
    QList<Saved> saved;
};
