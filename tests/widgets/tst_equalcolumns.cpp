// The row of equal columns: the width a row holds a whole number of times,
// the pixels left over shared by its two ends, and the layout that places
// its widgets so.

#include "testmain.h"
#include "widgets/equalcolumnslayout.h"
#include "widgets/fitrules.h"

#include <QWidget>
#include <QtTest>

class TestEqualColumns : public QObject
{
    Q_OBJECT
private slots:
    void shares_data();
    void shares();
    void layoutPlacesColumns();
};

void TestEqualColumns::shares_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    QTest::newRow("whole") << 899 << 31 << 29 << 0;
    QTest::newRow("one left over") << 900 << 31 << 29 << 0;
    QTest::newRow("two left over") << 901 << 31 << 29 << 1;
    QTest::newRow("most left over") << 929 << 31 << 29 << 15;
    QTest::newRow("narrower than the columns") << 30 << 31 << 0 << 15;
    QTest::newRow("nothing") << 0 << 31 << 0 << 0;
    QTest::newRow("no columns") << 900 << 0 << 0 << 0;
}

void TestEqualColumns::shares()
{
    QFETCH(int, total);
    QFETCH(int, count);
    const EqualColumns columns = equalColumns(total, count);
    QTEST(columns.width, "width");
    QTEST(columns.left, "left");
}

void TestEqualColumns::layoutPlacesColumns()
{
    QWidget row;
    auto *layout = new EqualColumnsLayout(&row);
    layout->setContentsMargins(2, 1, 2, 1);
    QList<QWidget *> columns;
    for (int i = 0; i < 4; ++i) {
        auto *column = new QWidget(&row);
        column->setMinimumSize(5 + i, 8);
        layout->addWidget(column);
        columns << column;
    }
    // Four of the widest column, beside the margins.
    QCOMPARE(layout->minimumSize(), QSize(4 * 8 + 4, 10));
    row.resize(4 + 4 * 20 + 3, 30);
    layout->activate();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(columns[i]->geometry(), QRect(2 + 1 + 20 * i, 1, 20, 28));
}

TONALYX_TEST_MAIN(TestEqualColumns)
#include "tst_equalcolumns.moc"
