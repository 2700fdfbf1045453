#pragma once
// The byte scrambler of preset files: the text is cut into blocks of a fixed
// length, and each byte is XORed with the low 8 bits of its position in its
// block. The same step scrambles and unscrambles.

#include <QByteArray>

QByteArray scrambleBlocks(QByteArray bytes, int blockLength);
