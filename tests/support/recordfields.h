#pragma once
// Field tables of the device records, written from the record formats: the
// layout test checks them against the structures, and byte comparisons use
// them to name the field in which two records first differ.

#include <QString>
#include <QVector>

struct RecordField
{
    const char *name;
    int offset;
    int size;
};

const QVector<RecordField> &eqBandFields();
const QVector<RecordField> &crossoverFields();
const QVector<RecordField> &musicRecordFields();
const QVector<RecordField> &outputRecordFields();
const QVector<RecordField> &systemBlockFields();

// Names the field of a DataImage or SystemBlock at a byte offset.
QString dataImageFieldAt(int offset);
QString systemBlockFieldAt(int offset);

// Empty when the buffers are equal, else the first differing offset, its field
// and both byte values.
QString firstDifference(
    const void *actual, const void *expected, int size, QString (*fieldAt)(int));
