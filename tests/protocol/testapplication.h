#pragma once
// The application object the tests need: it makes the calling thread the user-interface thread.

#include <QCoreApplication>

namespace vireloom::test {

inline QCoreApplication& testApplication()
{
    static int argc = 1;
    static char name[] = "vireloom-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

} // namespace vireloom::test
