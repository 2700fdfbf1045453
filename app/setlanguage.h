#pragma once
// The process-wide language switcher: owns the one translator of the
// application and announces every change of language.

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

signals:
    void LanguageChaned();

private:
    SetLanguage();

    QTranslator *translator;
    int current = 0;
};
