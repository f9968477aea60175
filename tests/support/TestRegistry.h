#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace inkhold::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
bool registerTest(TestFactory factory);

} // namespace inkhold::test

// Registers a Qt Test class with its own test executable, whose shared
// main runs it.
#define INKHOLD_TEST(Class)                                                                        \
    static const bool Class##Registered =                                                          \
        inkhold::test::registerTest([] { return std::make_unique<Class>(); });
