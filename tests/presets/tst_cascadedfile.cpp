// The all-presets file of a cascade: saved after the cascaded unit was
// sent its groups, it holds what that unit holds.

#include "device/globaldata.h"
#include "emulatedlink.h"
#include "presets/model/presetfileinfo.h"
#include "slowmachine.h"
#include "testmain.h"

#include <QJsonArray>
#include <QtTest>
#include <functional>

namespace {

template <class T> QByteArray raw(const T &value, int offset, int n)
{
    return QByteArray(reinterpret_cast<const char *>(&value) + offset, n);
}

// An edit of the data model and how the device shows that it arrived.
struct Edit
{
    std::function<void()> apply;
    std::function<bool(const EmulatedUnit &)> arrived;
};

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestCascadedFile : public QObject
{
    Q_OBJECT
private slots:
    void cascadedUnitHoldsWhatItWasSent_data();
    void cascadedUnitHoldsWhatItWasSent();
};

// The cascaded unit is sent the sources, master and current slot groups
// from the first unit's shadow: what the application holds of it, and
// the all-presets file saved then, are what it was sent.
void TestCascadedFile::cascadedUnitHoldsWhatItWasSent_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::newRow("a sound edit leaves no slot current")
        << Edit { [] { currentImage.outputs[3].bands[4].gain = 633; },
               [](const EmulatedUnit &u) { return u.system.currentPreset == 0; } };
    QTest::newRow("master volume") << Edit { [] { systemBlock.masterVolume = 12; },
        [](const EmulatedUnit &u) { return u.system.masterVolume == 12; } };
}

void TestCascadedFile::cascadedUnitHoldsWhatItWasSent()
{
    QFETCH(Edit, edit);
    EmulatedLink fx;
    fx.device.editUnit(2, [](EmulatedUnit &u) { u.system.currentPreset = 5; });
    QVERIFY(fx.start(1500, 1000, 5));
    QVERIFY(fx.waitForRead(Unit::First));
    QVERIFY(fx.linkCascade());
    QCOMPARE(int(cascadeSystemBlock.currentPreset), 5);
    // It follows the first unit's sources, volumes and master.
    QTRY_COMPARE_WITH_TIMEOUT(raw(fx.device.unit(2).system, 0, 16),
        raw(fx.device.unit(1).system, 0, 16), slowMachineLimitMs);
    edit.apply();
    QTRY_VERIFY_WITH_TIMEOUT(edit.arrived(fx.device.unit(2)), slowMachineLimitMs);
    const int fileBytes = presetSystemBytes;
    QTRY_COMPARE_WITH_TIMEOUT(raw(cascadeSystemShadow, 0, fileBytes).toHex(),
        raw(fx.device.unit(2).system, 0, fileBytes).toHex(), slowMachineLimitMs);
    const EmulatedUnit unit2 = fx.device.unit(2);
    QCOMPARE(int(cascadeSystemBlock.currentPreset), int(unit2.system.currentPreset));
    QCOMPARE(
        raw(cascadeSystemBlock, 0, fileBytes).toHex(), raw(unit2.system, 0, fileBytes).toHex());
    QByteArray saved;
    for (const QJsonValue &v :
        PresetFileInfo().completeFileJson().value(QStringLiteral("cas_system")).toArray())
        saved.append(char(v.toInt()));
    QCOMPARE(saved.toHex(), raw(unit2.system, 0, fileBytes).toHex());
}

TONALYX_TEST_MAIN(TestCascadedFile)
#include "tst_cascadedfile.moc"
