/*
 * Runs the registered test classes one after another under a single QApplication, and exits with 0
 * only when none reports a failure.
 */
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QTest>

#include <vector>

namespace inkhold::test {

static std::vector<TestFactory> &registry()
{
    // Built on first use, so static initialisers in other files can register before main in
    // whatever order they run.
    static std::vector<TestFactory> factories;
    return factories;
}

bool registerTest(TestFactory factory)
{
    registry().push_back(std::move(factory));
    return true;
}

} // namespace inkhold::test

int main(int argc, char **argv)
{
    // Must precede the application object, which picks its platform when constructed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    int failures = 0;
    for (const auto &factory : inkhold::test::registry()) {
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
