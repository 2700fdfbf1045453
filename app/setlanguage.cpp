#include "app/setlanguage.h"

#include <QCoreApplication>
#include <QTranslator>

SetLanguage *SetLanguage::instance()
{
    static SetLanguage *switcher = new SetLanguage;
    return switcher;
}

SetLanguage::SetLanguage()
    : translator(new QTranslator)
{
}

void SetLanguage::ChangeLanguage(int type)
{
    if (type == current)
        return;
    QCoreApplication::removeTranslator(translator);
    if (type == 1 || type == 3) {
        const QString file
            = type == 1 ? QStringLiteral("QT_English.qm") : QStringLiteral("QT_Japanese.qm");
        if (!translator->load(catalogueFolder + file))
            return;
        QCoreApplication::installTranslator(translator);
    }
    current = type;
    emit LanguageChaned();
}
