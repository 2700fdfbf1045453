#pragma once
// Number fields that stand in one row share one text size: the largest at
// which the text each of them shows fits its own width, never above the
// skin's size. Neighbouring fields then never differ by a size, and only a
// row that shows a wide value shrinks (the rows of the EQ band table).

#include <QObject>
#include <QVector>

class NumSpin;

class FitTextRow : public QObject
{
    Q_OBJECT
public:
    explicit FitTextRow(QObject *parent = nullptr);

    void add(NumSpin *spin);
    // Gives every field the size of the row's narrowest fit; a field calls it
    // when its text or its width changes.
    void refit();
    int pixelSize() const { return mPixelSize; }

private:
    QVector<NumSpin *> mSpins;
    int mPixelSize = 0;
};
