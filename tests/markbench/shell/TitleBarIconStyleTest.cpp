// SPDX-License-Identifier: MIT
#include "markbench/shell/TitleBarIconStyle.h"

#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

using namespace markbench;

class TitleBarIconStyleTest : public QObject
{
    Q_OBJECT
private slots:
    // Every window gets the same icon object, made once, and it is the
    // wrapped style's own picture at every size a title bar or menu uses.
    void titleBarIconsAreMadeOnceAsTheStyleDrawsThem_data()
    {
        QTest::addColumn<int>("icon");
        QTest::newRow("menu") << int(QStyle::SP_TitleBarMenuButton);
        QTest::newRow("minimize") << int(QStyle::SP_TitleBarMinButton);
        QTest::newRow("maximize") << int(QStyle::SP_TitleBarMaxButton);
        QTest::newRow("restore") << int(QStyle::SP_TitleBarNormalButton);
        QTest::newRow("close") << int(QStyle::SP_TitleBarCloseButton);
    }
    void titleBarIconsAreMadeOnceAsTheStyleDrawsThem()
    {
        QFETCH(int, icon);
        const auto pixmap = QStyle::StandardPixmap(icon);
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
        TitleBarIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon first = style.standardIcon(pixmap);
        QCOMPARE(style.standardIcon(pixmap).cacheKey(), first.cacheKey());
        for (int size : {16, 32})
            QCOMPARE(first.pixmap(size).toImage(),
                     plain->standardIcon(pixmap).pixmap(size).toImage());
    }

    // Icons that may depend on the option or are not the title bar's are
    // the wrapped style's, asked each time.
    void otherIconsAreNotKept()
    {
        TitleBarIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
        const QStyleOption option;
        QVERIFY(style.standardIcon(QStyle::SP_TitleBarCloseButton, &option).cacheKey() !=
                style.standardIcon(QStyle::SP_TitleBarCloseButton, &option).cacheKey());
        QVERIFY(style.standardIcon(QStyle::SP_DialogOkButton).cacheKey() !=
                style.standardIcon(QStyle::SP_DialogOkButton).cacheKey());
    }
};

QTEST_MAIN(TitleBarIconStyleTest)
#include "TitleBarIconStyleTest.moc"
