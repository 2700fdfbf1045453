#include "app/setlanguage.h"

#include "device/globaldata.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's own texts (the file dialog, standard buttons) come from Qt's
// catalogues, whose source language is English.
QString qtCatalogueFor(int type)
{
    switch (type) {
    case LanguageChinese:
        return QStringLiteral("qtbase_zh_CN");
    case LanguageJapanese:
        return QStringLiteral("qtbase_ja");
    default:
        return QString();
    }
}

} // namespace

SetLanguage *SetLanguage::instance()
{
    static SetLanguage *switcher = new SetLanguage;
    return switcher;
}

SetLanguage::SetLanguage()
    : qtCatalogueFolder(QLibraryInfo::location(QLibraryInfo::TranslationsPath))
    , translator(new QTranslator)
    , qtTranslator(new QTranslator)
{
}

void SetLanguage::ChangeLanguage(int type)
{
    if (type == current)
        return;
    QCoreApplication::removeTranslator(translator);
    if (type == LanguageEnglish || type == LanguageJapanese) {
        const QString file = type == LanguageEnglish ? QStringLiteral("QT_English.qm")
                                                     : QStringLiteral("QT_Japanese.qm");
        if (!translator->load(catalogueFolder + file))
            return;
        QCoreApplication::installTranslator(translator);
    }
    // Without Qt's catalogue its dialogs stay in English; that does not
    // hold the application's own language back.
    QCoreApplication::removeTranslator(qtTranslator);
    const QString qtCatalogue = qtCatalogueFor(type);
    if (!qtCatalogue.isEmpty() && qtTranslator->load(qtCatalogue, qtCatalogueFolder))
        QCoreApplication::installTranslator(qtTranslator);
    current = type;
    emit LanguageChaned();
}
