#pragma once
// The process-wide language switcher: owns the translators of the
// application and of Qt's own dialogs and announces every change of language.

#include <QObject>
#include <QString>

class QTranslator;

class SetLanguage : public QObject
{
    Q_OBJECT
public:
    static SetLanguage *instance();

    // 1 English, 2 Chinese (the source texts), 3 Japanese; any other code
    // shows the source texts. A catalogue that cannot be loaded keeps the
    // current language and emits nothing.
    void ChangeLanguage(int type);
    int currentLanguage() const { return current; }

    // Folder of QT_English.qm and QT_Japanese.qm.
    QString catalogueFolder = QStringLiteral(":/Language/");
    // Folder of Qt's own catalogues (qtbase_zh_CN.qm, qtbase_ja.qm).
    QString qtCatalogueFolder;

signals:
    void LanguageChaned();

private:
    SetLanguage();

    QTranslator *translator;
    QTranslator *qtTranslator;
    int current = 0;
};
