/*
 * Drives a row of source buttons and their labels that already exist in a panel's form. build
 * finds them by name, stores each source code in its button and fills mButtons and mLabels in
 * step, so one index serves both; the other methods work on these lists and do nothing before it.
 * A click goes to the panel's slot, which can hand the sender to click to store the code and move
 * the selection. restyle then greys clashing sources by the rules of sourcerules.
 */
#include "sources/sourcebuttonrow.h"

#include "device/globaldata.h"
#include "device/records.h"
#include "widgets/mypushbutton.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QVector>
#include <iterator>

namespace {

constexpr int labelWidth = 80;
constexpr int labelHeight = 20;

struct SourcePicture
{
    int code;
    const char *baseName;
};

// clang-format off
const SourcePicture sourcePictures[] = {
    { SourceOptical,   "Spdif" },
    { SourceCoaxial,   "Coa" },
    { SourceBluetooth, "BLE" },
    { SourceHiLevel,   "HiLevel" },
    { SourceAux,       "AUX" },
    { SourceUsbAudio,  "USB-DAC" },
    { SourceOff,       "Off" },
};
// clang-format on

QString baseNameOf(int code)
{
    for (const SourcePicture &p : sourcePictures) {
        if (p.code == code)
            return QLatin1String(p.baseName);
    }
    // A code without a table entry gives an empty name, leaving setPictures with just the folder
    // and the suffix.
    return QString();
}

int codeOf(const myPushButton *button)
{
    return button->mValue.toInt();
}

struct SourceObjects
{
    int code;
    const char *button;
    const char *label;
};

// clang-format off
const SourceObjects rowObjects[] = {
    { SourceHiLevel,   "QB_Hilevel", "AudioMix_hilevel_text" },
    { SourceAux,       "QB_AUX",     "AudioMix_aux_text" },
    { SourceOptical,   "QB_SPDIF",   "AudioMix_spdif_text" },
    { SourceBluetooth, "QB_BLE",     "AudioMix_ble_text" },
    { SourceCoaxial,   "QB_Coa",     "AudioMix_Coa_text" },
    { SourceUsbAudio,  "QB_USBDAC",  "AudioMix_USBDAC_text" },
};
// clang-format on
// The off button has the same names in every row that has it.
const SourceObjects offObjects = { SourceOff, "QB_MixerOFF", "AudioMix_Off_text" };

template <class T> T *childOf(QWidget *panel, const QString &name)
{
    // The panel must contain every name asked for: build uses the returned pointer at once, and
    // the assertion works only in builds that keep assertions.
    T *child = panel->findChild<T *>(name);
    Q_ASSERT_X(child, "SourceButtonRow", "a source object is missing from the form");
    return child;
}

} // namespace

void SourceButtonRow::build(QWidget *panel, const QString &suffix, bool withOff, const char *slot)
{
    QVector<SourceObjects> objects(std::begin(rowObjects), std::end(rowObjects));
    if (withOff)
        objects.append(offObjects);
    for (const SourceObjects &o : qAsConst(objects)) {
        // The suffix tells the rows of different panels apart; the off button and its label are
        // looked up without it.
        const QString tail = o.code == SourceOff ? QString() : suffix;
        auto *button = childOf<myPushButton>(panel, QLatin1String(o.button) + tail);
        auto *label = childOf<QLabel>(panel, QLatin1String(o.label) + tail);
        button->mValue = o.code;
        button->SetDrawBackground(true);
        label->setFixedSize(int(labelWidth * uiScale), int(labelHeight * uiScale));
        // The slot arrives as text, so it must be in the form the SLOT macro makes and name a slot
        // of the panel.
        QObject::connect(button, SIGNAL(clicked()), panel, slot);
        // Both lists only grow, and always together; a second build would add to the first row
        // instead of replacing it.
        mButtons.append(button);
        mLabels.append(label);
    }
}

void SourceButtonRow::setPictures(const QString &folder, bool focusSelected)
{
    for (myPushButton *button : qAsConst(mButtons)) {
        const QString base = folder + baseNameOf(codeOf(button));
        const QString normal = base + QLatin1String("_Normal");
        // Without focusSelected the selected state shows the normal picture too, so the selection
        // shows only through the style.
        const QString selected = focusSelected ? base + QLatin1String("_Focus") : normal;
        button->SetIcons(normal, normal, selected, QString(), QString(), QString());
    }
}

bool SourceButtonRow::click(QObject *sender, quint8 &byte)
{
    auto *clicked = qobject_cast<myPushButton *>(sender);
    // For a sender that is no such button, byte and the selection stay as they were.
    if (!clicked)
        return false;
    byte = quint8(codeOf(clicked));
    select(byte);
    return true;
}

void SourceButtonRow::select(int code)
{
    for (int i = 0; i < mButtons.size(); ++i) {
        const bool chosen = codeOf(mButtons[i]) == code;
        mButtons[i]->setChecked(chosen);
        // The chosen source's label is the disabled one, because sourceLabelStyle writes its
        // colours for the :disabled state.
        mLabels[i]->setEnabled(!chosen);
    }
}

void SourceButtonRow::restyle(SourceRow kind, const SourceSelection &selection)
{
    // Only sources with a greying rule are visited, so the off button keeps its look; a listed
    // code without a button in this row is passed over.
    for (int code : restyledSources(kind)) {
        for (int i = 0; i < mButtons.size(); ++i) {
            if (codeOf(mButtons[i]) != code)
                continue;
            const bool greyed = isSourceGreyed(kind, code, selection);
            myPushButton *button = mButtons[i];
            button->mOpacity = float(sourceOpacity(greyed));
            applyStyleSheet(button, sourceButtonStyle(button->objectName(), greyed));
            applyStyleSheet(mLabels[i], sourceLabelStyle(mLabels[i]->objectName(), greyed));
        }
    }
}

SourceSelection storedSourceSelection()
{
    // The order must match the fields of SourceSelection. The result is a copy, so take a new one
    // after a source byte changes and before calling restyle.
    return { systemBlock.mainSource, systemBlock.mixSource, systemBlock.zone2Source };
}
