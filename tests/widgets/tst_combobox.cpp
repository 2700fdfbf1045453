/*
 * Checks ComBoxBtn and NumLabel through their public calls: sizes, when the popup opens, what is
 * painted on hover, and the style sheet behind a label colour. Two one-colour pictures are written
 * once into a temporary directory and shared by the box tests, so the state of the box can be read
 * from single pixels. Shared state is reset before each test function and data row, so a test that
 * needs another uiScale sets it before building its box.
 */
#include "device/globaldata.h"
#include "picturefixtures.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/comboxbtn.h"
#include "widgets/numlabel.h"
#include "widgets/popuplineedit.h"

#include <QAbstractItemView>
#include <QTemporaryDir>
#include <QtTest>

class TestComboBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void faceSizes();
    void opensOnlyWithTwoItems_data();
    void opensOnlyWithTwoItems();
    void hoverPictureAtItsOwnSize();
    void labelColours();

private:
    QTemporaryDir mDir;
    QString mNormal, mHover;
};

void TestComboBox::initTestCase()
{
    QVERIFY(mDir.isValid());
    // The blue picture covers 74 by 22 and the red one 30 by 10, so the point (60, 18) lies inside
    // the first and outside the second.
    mNormal = writeSolidPicture(mDir.path(), "Step_normal", QSize(74, 22), QColor("#0000ff"));
    mHover = writeSolidPicture(mDir.path(), "Step_focus", QSize(30, 10), QColor("#ff0000"));
}

void TestComboBox::init()
{
    resetTestState();
}

void TestComboBox::faceSizes()
{
    uiScale = 1.5f;
    ComBoxBtn box;
    box.SetIcons(mNormal, mHover);
    // The box is the normal picture times the scale: 74 * 1.5 = 111 and 22 * 1.5 = 33.
    QCOMPARE(box.size(), QSize(111, 33));
    QCOMPARE(box.face()->size(), QSize(94, 33));
    QVERIFY(box.face()->isReadOnly());
}

void TestComboBox::opensOnlyWithTwoItems_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("opens");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << false;
    QTest::newRow("two") << 2 << true;
}

void TestComboBox::opensOnlyWithTwoItems()
{
    QFETCH(int, items);
    QWidget page;
    auto *box = new ComBoxBtn(&page);
    box->SetIcons(mNormal, mHover);
    for (int i = 0; i < items; ++i)
        box->addItem(QStringLiteral("%1 dB").arg(i));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    QTest::mouseClick(box->face(), Qt::LeftButton, {}, QPoint(10, 10));
    QTEST(box->view()->isVisible(), "opens");
    box->hidePopup();
    if (items == 1)
        QCOMPARE(box->face()->text(), QStringLiteral("0 dB"));
}

void TestComboBox::hoverPictureAtItsOwnSize()
{
    ComBoxBtn box;
    box.SetIcons(mNormal, mHover);
    // The face would otherwise cover the picture in the grabbed image.
    box.face()->hide();
    sendEnter(&box);
    const QImage image = box.grab().toImage();
    QCOMPARE(image.pixelColor(5, 5), QColor("#ff0000"));
    // Blue here would mean the normal picture is still painted beneath the smaller hover one.
    QVERIFY(image.pixelColor(60, 18) != QColor("#0000ff"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&box, &leave);
    QCOMPARE(box.grab().toImage().pixelColor(60, 18), QColor("#0000ff"));
}

void TestComboBox::labelColours()
{
    NumLabel label;
    QVERIFY(label.styleSheet().isEmpty());
    label.SetTextColor(QStringLiteral("#6e7c89"));
    QCOMPARE(label.styleSheet(), QStringLiteral("color:#6e7c89"));
    label.ShowFocusColor();
    QCOMPARE(label.textColor(), QStringLiteral("#F00"));
    // Normal is the fixed #666, not the #6e7c89 set earlier.
    label.ShowNormalColor();
    QCOMPARE(label.styleSheet(), QStringLiteral("color:#666"));
    QCOMPARE(label.textColor(), QStringLiteral("#666"));
}

TONALYX_TEST_MAIN(TestComboBox)
#include "tst_combobox.moc"
