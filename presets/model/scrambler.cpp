/*
 * A second pass with the same blockLength XORs each byte back to its first value.
 */
#include "presets/model/scrambler.h"

QByteArray scrambleBlocks(QByteArray bytes, int blockLength)
{
    // A zero length would divide by zero in the modulo below.
    if (blockLength <= 0)
        return bytes;
    char *data = bytes.data();
    const int n = bytes.size();
    for (int i = 0; i < n; ++i)
        data[i] = char(quint8(data[i]) ^ quint8(i % blockLength));
    return bytes;
}
