#pragma once
// The numeric field of every page: a spin box whose value is a device code
// and whose text is that code in the user's unit (see numspinrules.h).

#include "widgets/numspinrules.h"

#include <QPointer>
#include <QSpinBox>

class FitTextRow;
class QRegExpValidator;

class NumSpin : public QSpinBox
{
    Q_OBJECT
public:
    explicit NumSpin(QWidget *parent = nullptr);

    void SetRange(int min, int max);
    void SetType(int type, bool refresh);
    void SetStep(double step);
    void SetOffset(double offset);
    void SetValue(int v);
    void StepUp();
    void StepDown();
    void CommitText();
    void SetTextColor(const QString &colour);
    // The text shrinks below the skin's size where a field of the row is too
    // narrow for the text it shows (the EQ band cells), and keeps one pixel
    // either side in place of a line edit's two; FitTextRow::add calls it.
    void SetFitRow(FitTextRow *row);
    // The largest pixel size, at most the skin's, at which the shown text
    // fits the field.
    int fittingPixelSize() const;
    void SetTextPixelSize(int px);

    QString textFromValue(int v) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void stepBy(int steps) override;

    // Delay from taking the focus to selecting the whole text, in ms.
    static constexpr int selectAllDelayMs = 20;

    // Route number carried by the signals; no page changes it.
    int mRoute = -1;
    // The next channel-gain step down with gain step 10 only snaps to the grid.
    bool mSnapNextStepDown = false;

signals:
    void spinValue_Changed(int value, int Route = -1);
    void spinClicked(int Route = -1);
    void spinFocusOut();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SpinFormat format() const;
    void applyStep(int code);
    void reportDataError(int v);
    void textShown();
    void applyStyle();

    QRegExpValidator *mValidator;
    int mType = 0;
    double mScale = 1.0;
    int mOffset = 0;
    // The user typed since the field took the focus; only then does leaving
    // the field commit, so that a shown value never rewrites the data.
    bool mEdited = false;
    QString mTextColour;
    QPointer<FitTextRow> mFitRow;
    int mSkinTextPx = 0; // the skin's size, the largest a fitted text takes
    int mTextPx = 0; // the row's size; 0 the skin's
    mutable int mFitPx = 0; // fittingPixelSize() of the shown text; 0 not known
};
