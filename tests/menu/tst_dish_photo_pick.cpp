// Picking a dish photo (shared by the dish forms): each outcome of the picker and its banner.
#include "TestMain.h"
#include "AwaitTask.h"
#include "PlatformDoubles.h"
#include "SnackbarRecorder.h"

#include "restaurant/views/menu/DishPhotoPick.h"

#include <QtTest/QtTest>

#include <memory>

using quenmora::platform::PickResult;

// Runs pickDishPhoto once for each row of outcomes_data and compares two traces it leaves: the
// path given to the adopt callback and the list of banners. A row sets whether a picker exists,
// what it answers, whether the form still lives and whether the picture can be read. The platform
// doubles must be in place, with their next answer set, before the pick starts.
class TestDishPhotoPick : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outcomes_data()
    {
        QTest::addColumn<bool>("withPicker");
        QTest::addColumn<int>("outcome");  // 0 cancelled, 1 failed, 2 picked
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("alive");
        QTest::addColumn<QString>("adopted");
        QTest::addColumn<QStringList>("banners");
        const QString noPicker = QStringLiteral("error: Failed to select photo: no picture picker is available");
        const QString unreadable = QStringLiteral("error: Failed to select photo: the file is not a readable picture");
        // Without the doubles no answer is queued, so the 2 in this row has no effect and the
        // missing picker itself is the error.
        QTest::newRow("no picker") << false << 2 << true << true << QString() << QStringList{noPicker};
        QTest::newRow("cancelled") << true << 0 << true << true << QString() << QStringList{};
        QTest::newRow("failed") << true << 1 << true << true << QString()
                                << QStringList{QStringLiteral("error: Failed to select photo: disk unreadable")};
        QTest::newRow("picked, readable") << true << 2 << true << true << QStringLiteral("/photos/paneer.png")
                                          << QStringList{};
        // The path still reaches adopt here; it is adopt's false that turns the pick into a
        // banner.
        QTest::newRow("picked, unreadable") << true << 2 << false << true << QStringLiteral("/photos/paneer.png")
                                            << QStringList{unreadable};
        QTest::newRow("form gone while picking") << true << 2 << true << false << QString() << QStringList{};
        // A form that has gone gets no banner even for a failed pick, unlike the "failed" row
        // above.
        QTest::newRow("form gone, pick failed") << true << 1 << true << false << QString() << QStringList{};
    }
    void outcomes()
    {
        QFETCH(bool, withPicker);
        QFETCH(int, outcome);
        QFETCH(bool, readable);
        QFETCH(bool, alive);
        QFETCH(QString, adopted);
        QFETCH(QStringList, banners);

        std::unique_ptr<quenmora::test::PlatformDoubles> doubles;
        if (withPicker) {
            doubles = std::make_unique<quenmora::test::PlatformDoubles>();
            doubles->fileSelection->next = outcome == 0   ? PickResult::cancelled()
                                           : outcome == 1 ? PickResult::failed(QStringLiteral("disk unreadable"))
                                                          : PickResult::picked(QStringLiteral("/photos/paneer.png"));
        }
        quenmora::test::SnackbarRecorder snackbar;
        QString seen;
        std::function<bool()> isAlive = [alive] { return alive; };
        // Stands in for the form: it notes the path and answers whether the picture could be read.
        // An empty seen afterwards means it was not called with a path.
        std::function<bool(const QString &)> adopt = [&seen, readable](const QString &path) {
            seen = path;
            return readable;
        };
        quenmora::test::await(quenmora::menu::pickDishPhoto(std::move(isAlive), std::move(adopt)));

        QCOMPARE(seen, adopted);
        QCOMPARE(snackbar.lines(), banners);
        // The title list exists with the doubles alone. One entry means the picker was opened
        // once, also in the rows where the form is gone.
        if (withPicker)
            QCOMPARE(doubles->fileSelection->titles, QStringList{QStringLiteral("Choose a dish photo")});
    }
};

QUENMORA_TEST(TestDishPhotoPick)
#include "tst_dish_photo_pick.moc"
