#!/usr/bin/env python3
"""Reference rows for tst_eqresponse.cpp, evaluated straight from the written
formulas of the EQ response model: each section's transfer function is put
together from its coefficients and evaluated as a complex polynomial in
z = e^(jw). Run it and paste its output into the _data() tables.

    python3 tests/tuning/eqreference.py
"""
import cmath
import math
import os
import re

def read_grid():
    """frequencyGrid as device/tables.cpp holds it (checked against the
    written table when it was transcribed)."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, '..', '..', 'device', 'tables.cpp')) as f:
        text = f.read()
    start = text.index('frequencyGrid[frequencyGridSize] = {')
    body = text[text.index('{', start) + 1:text.index('}', start)]
    return [float(v) for v in re.findall(r'[0-9.]+', body)]


GRID = read_grid()
assert len(GRID) == 241

W0_PER_HZ = 0.00006544985
W_PER_HZ = 6.2831852 / 96000


def q_of_index(i):
    i = min(i, 295)
    n = 0.05 + 0.01 * i
    return round(math.sqrt(2 ** n) / (2 ** n - 1), 3)


def nearest(f):
    if f <= GRID[0]:
        return 0
    for j in range(1, len(GRID)):
        if GRID[j] >= f:
            return j if GRID[j] - f <= f - GRID[j - 1] else j - 1
    return len(GRID) - 1


def db_of(b, a, j):
    """20 log10 |B(z) / A(z)| at grid point j, coefficients b0.., a0.."""
    z1 = cmath.exp(-1j * GRID[j] * W_PER_HZ)
    num = sum(c * z1 ** k for k, c in enumerate(b))
    den = sum(c * z1 ** k for k, c in enumerate(a))
    return 20 * math.log10(abs(num / den))


def peaking(freq, code, bw, j):
    if code == 600:
        return 0.0
    g = (code - 600) / 10
    amp = 10 ** (g / 40)
    w0 = GRID[nearest(freq)] * W0_PER_HZ
    alpha = math.sin(w0) / (2 * q_of_index(bw))
    b = [1 + alpha * amp, -2 * math.cos(w0), 1 - alpha * amp]
    a = [1 + alpha / amp, -2 * math.cos(w0), 1 - alpha / amp]
    return db_of(b, a, j)


# Sections per family and slope code: ('f', d) first order, ('q', d) biquad,
# ('p', A, B) Bessel low-pass prototype. Written out again from the tables.
LR = [[('f', 1.0)], [('q', 1.0)], [('f', 1.0), ('q', 0.70422535211)],
      [('q', 0.70422535211), ('q', 0.70422535211)],
      [('f', 1.0), ('q', 0.62), ('q', 0.62)], [('q', 1.0), ('q', 0.5), ('q', 0.5)],
      [('f', 1.0), ('q', 0.453134315), ('q', 0.92592592593), ('q', 0.453134315)],
      [('q', 0.92592592593), ('q', 0.373134315), ('q', 0.92592592593), ('q', 0.373134315)]]
BW_COMMON = [None, [('q', 0.70422535)], [('f', 1.0), ('q', 0.5)],
             [('q', 0.92592593), ('q', 0.38167939)],
             [('f', 1.0), ('q', 0.8064616129), ('q', 0.3086417953)],
             [('q', 0.96153846), ('q', 0.70422535211), ('q', 0.2590673575)],
             [('f', 1.0), ('q', 0.90909090909), ('q', 0.625), ('q', 0.2222222222)], None]
BW_TAIL = [('q', 0.83333333), ('q', 0.55555556), ('q', 0.1953125)]
BW_HP = [[('f', 0.70422535)]] + BW_COMMON[1:7] + [[('q', 0.98039126)] + BW_TAIL]
BW_LP = [[('f', 1.0)]] + BW_COMMON[1:7] + [[('q', 0.98039216)] + BW_TAIL]
BESSEL_HP = [
    (1.2683112435, [('f', 0.70422535)]), (1.2683112435, [('q', 0.70422535)]),
    (1.2854981442, [('f', 0.756), ('q', 0.72463768)]),
    (1.5006420029, [('q', 0.96153846), ('q', 0.61728395)]),
    (1.3854981442, [('f', 0.6656), ('q', 0.8928571428), ('q', 0.54347826)]),
    (1.5554981442, [('q', 0.980392156), ('q', 0.819672131), ('q', 0.490196)]),
    (1.5554981442, [('f', 0.5937), ('q', 0.943396226415), ('q', 0.757575757576), ('q', 0.4424778761)]),
    (1.679120141, [('q', 0.98039216), ('q', 0.89285714), ('q', 0.70422535), ('q', 0.40650406)])]
BESSEL_LP = [
    (1.0, [('f', 1.0)]), (1.3616541287, [('p', 1.0, 0.3333333333)]),
    (1.75567236868, [('p', 0.5693712514, 0.154812441), ('p', 0.430628846, 0)]),
    (2.1139176749, [('p', 0.369, 0.087858766), ('p', 0.6278294896, 0.109408)]),
    (1.0, [('p', 0.6656, 0), ('p', 1.1402, 0.4128), ('p', 0.6216, 0.3245)]),
    (1.0, [('p', 1.2217, 0.3887), ('p', 0.9686, 0.3505), ('p', 0.5131, 0.2756)]),
    (1.0, [('p', 0.5937, 0), ('p', 1.0944, 0.3395), ('p', 0.8304, 0.3011), ('p', 0.4332, 0.2381)]),
    (3.17961723751, [('p', 0.117235677, 0.02064747), ('p', 0.226516664, 0.0259273886),
                     ('p', 0.3067559, 0.0294683265), ('p', 0.3494916166, 0.031272257)])]


def design(high, family, code):
    if code > 7:
        return None
    if family == 0:
        return 1.0, LR[code]
    if family == 1:
        return 1.0, (BW_HP if high else BW_LP)[code]
    if family == 2:
        return (BESSEL_HP if high else BESSEL_LP)[code]
    if not high and code == 0:
        return 1.0, [('f', 1.0)]
    return None


def section_db(high, sec, w0, j):
    kind, d = sec[0], sec[1]
    k = math.tan(w0 / 2)
    c, s = math.cos(w0), math.sin(w0)
    if kind == 'f':
        b, a = ([1, -1], [1 + k * d, k * d - 1]) if high else ([k, k], [d + k, k - d])
    elif kind == 'q':
        a = [1 + d * s, -2 * c, 1 - d * s]
        b = [(1 + c) / 2, -(1 + c), (1 + c) / 2] if high else [(1 - c) / 2, 1 - c, (1 - c) / 2]
    else:
        bb = sec[2]
        if d == 0:
            return 0.0
        a = [d * k + k * k + bb, 2 * k * k - 2 * bb, k * k - d * k + bb]
        b = [k * k, 2 * k * k, k * k]
    if a[0] == 0:
        a[0] = 1e-10
    return db_of(b, a, j)


def crossover(high, freq, family, code, j):
    if code == 8 or (high and freq == 20) or (not high and freq == 40000):
        return 0.0
    dsg = design(high, family, code)
    if dsg is None:
        return 0.0
    divisor, sections = dsg
    w0 = freq / divisor * W0_PER_HZ
    return sum(section_db(high, sec, w0, j) for sec in sections)


def row(name, *values):
    print('        QTest::newRow("%s") << %s;' % (name, ' << '.join(values)))


def main():
    PEAKS = [(1000, 660, 95), (1000, 635, 95), (100, 480, 0), (100, 720, 0), (5000, 635, 295),
             (5000, 635, 400), (250, 570, 45), (19, 720, 95), (40000, 540, 150)]
    POINTS = [0, 60, 100, 124, 150, 200, 240]
    # Integer frequencies halfway between two grid points: the upper one counts.
    TIES = [(20, 0, 1), (101, 51, 52), (2125, 147, 148)]

    print('    // peaking(frequency, gain code, bandwidth index) at grid index j')
    for f, code, bw in PEAKS:
        for j in POINTS:
            row('%d Hz %d bw %d @%d' % (f, code, bw, j), str(f), str(code), str(bw), str(j),
                '%.6f' % peaking(f, code, bw, j))

    print('    // crossover(high, frequency, family, slope code) at grid index j')
    for high in (True, False):
        for family in (0, 1, 2):
            for code in range(8):
                for j in (60, 100, 124, 150, 200):
                    row('%s %d/%d @%d' % ('HP' if high else 'LP', family, code, j),
                        'true' if high else 'false', '1000', str(family), str(code), str(j),
                        '%.6f' % crossover(high, 1000, family, code, j))
    print('    // edges of the off rules')
    for high, f, fam, code in ((True, 21, 0, 0), (True, 21, 1, 0), (False, 39999, 0, 0),
                               (False, 39999, 2, 7), (False, 1000, 3, 0), (False, 1000, 7, 0)):
        for j in (0, 124, 240):
            row('%s %d Hz %d/%d @%d' % ('HP' if high else 'LP', f, fam, code, j),
                'true' if high else 'false', str(f), str(fam), str(code), str(j),
                '%.6f' % crossover(high, f, fam, code, j))

    print('    // ties: peaking(frequency, +6 dB, index 95) at both neighbours')
    for f, lower, upper in TIES:
        assert GRID[upper] - f == f - GRID[lower], f
        for j in (lower, upper):
            row('tie %d Hz @%d' % (f, j), str(f), '660', '95', str(j), '%.6f' % peaking(f, 660, 95, j))

    print('    // total of bands 1000 Hz and 101 Hz (+6 dB, index 95) and an LR 12 dB/oct HP at 1 kHz')
    for j in (60, 124):
        total = peaking(1000, 660, 95, j) + peaking(101, 660, 95, j) + crossover(True, 1000, 0, 1, j)
        print('    //   @%d: %.6f' % (j, total))

# Graph geometry, in the pixels of the graph widget; "trunc" toward zero.
trunc = int


def freq_to_x(f, w):
    return trunc(math.log10(f / 20) * (w // 3) * 0.912)


def db_to_y(db, h):
    return trunc(h / 24 * (12 - db) + 0.5)


def x_to_freq(x, w):
    f = 20 * 10 ** (x / (w * 0.912 / 3))
    return 40000 if f > 40000 else 20 if f < 20 else trunc(f)


def plot_rect(width, height, s):
    """Inclusive corners (x1, y1, x2, y2) of the plot."""
    return trunc(40 * s), trunc(10 * s), trunc(width - 15 * s), trunc(height - 30 * s)


def band_node(w, h, s, f, code):
    n = trunc(16 * s)
    x = freq_to_x(f, w) - n // 2
    y = db_to_y((code - 600) / 10, h) - n // 2
    x = max(x, -(n // 2))
    y = max(y, 0)
    if y + n > h:
        y = h - n
    return trunc(x + 40 * s), trunc(y + 10 * s), trunc(x + n + 40 * s), trunc(y + n + 10 * s)


def band_tip(w, h, s, node):
    left, top, right, bottom = node
    t, b = (top - 30, bottom - 30) if bottom >= h - 15 else (top + 30, bottom + 30)
    if right + 80 > 40 * s + w:
        return 40 * s + w - 160, t, 40 * s + w, b
    if left - 60 < 40 * s:
        return 40 * s, t, right - left + 161, b
    return left - 80, t, right + 80, b


def side_handles(w, s, node, f, bw, code):
    m = trunc(6 * s)
    half = 2 ** ((0.05 + 0.01 * min(bw, 295)) / 2)
    centre = (node[1] + node[3]) // 2 + (18 if code >= 600 else -18)
    top, bottom = trunc(centre - m // 2), trunc(centre + m // 2)
    rl = trunc(50 * s + freq_to_x(trunc(f * half), w)) - m // 2
    lr = m // 2 + trunc(30 * s + freq_to_x(f / half, w))
    return (lr - m, top, lr, bottom), (rl, top, rl + m, bottom)


def crossover_node(w, h, s, f, db):
    n = trunc(16 * s)
    x = freq_to_x(f, w) - n // 2
    right = x + n
    if x + n > w + 8 * s:
        right = trunc(w + 8 * s)
        x = trunc(right - 16 * s)
    return x + 40 * s, 10 * s + db_to_y(db, h), right - x + 1, n + 1


def crossover_tip(w, s, node, high):
    left, top = node[0], node[1]
    right, bottom = left + node[2] - 1, top + node[3] - 1
    t = top - 55 * s
    b = bottom + (25 if high else 20) * s
    if right + 50 * s > 40 * s + w:
        return 40 * s + w - 66 * s, t, 40 * s + w, b
    return left, t, right + 50 * s, b


def rectf(l, t, r, b):
    return 'QRectF(QPointF(%g, %g), QPointF(%g, %g))' % (l, t, r, b)


def geometry():
    print('    // band nodes: scale, widget size, frequency, gain code, bandwidth index ->')
    print('    //   node (x, y, w, h), tooltip box corners, left and right handle corners')
    for s, width, height in ((1.0, 954, 279), (1.35, 1300, 380)):
        x1, y1, x2, y2 = plot_rect(width, height, s)
        w, h = x2 - x1 + 1, y2 - y1 + 1
        for f, code, bw in ((1000, 635, 95), (20000, 600, 20), (25, 480, 295), (40000, 720, 0),
                            (100, 570, 400), (20, 655, 150)):
            node = band_node(w, h, s, f, code)
            tip = band_tip(w, h, s, node)
            lh, rh = side_handles(w, s, node, f, bw, code)
            row('x%g %d Hz %d bw %d' % (s, f, code, bw), '%.2ff' % s, 'QSize(%d, %d)' % (width, height),
                str(f), str(code), str(bw),
                'QRectF(%d, %d, %d, %d)' % (node[0], node[1], node[2] - node[0] + 1, node[3] - node[1] + 1),
                rectf(*tip), 'QRect(QPoint(%d, %d), QPoint(%d, %d))' % lh,
                'QRect(QPoint(%d, %d), QPoint(%d, %d))' % rh)
    print('    // crossover nodes: scale, widget size, high-pass, frequency -> node, tooltip box')
    for s, width, height in ((1.0, 954, 279), (1.35, 1300, 380)):
        x1, y1, x2, y2 = plot_rect(width, height, s)
        w, h = x2 - x1 + 1, y2 - y1 + 1
        for high, f in ((True, 100), (True, 40000), (False, 5000), (False, 40000), (True, 20)):
            node = crossover_node(w, h, s, f, -6 if high else -9)
            tip = crossover_tip(w, s, node, high)
            row('x%g %s %d Hz' % (s, 'H' if high else 'L', f), '%.2ff' % s,
                'QSize(%d, %d)' % (width, height), 'true' if high else 'false', str(f),
                'QRectF(%g, %g, %g, %g)' % node, rectf(*tip))
    print('    // x of the band drag for frequency: plot width 900 -> x_to_freq')
    for px in (0, 191, 464, 820, 986):
        print('    //   %d px -> %d Hz' % (px, x_to_freq(px, 900)))
    print('    // bandwidth drag of a 1000 Hz band, plot width 900: px -> fx, octaves, index')
    for px, right in ((505, True), (420, False), (700, True), (460, True), (466, False)):
        fx = x_to_freq(px, 900)
        ratio = fx / 1000 if right else 1000 / fx
        n = 2 * math.log2(ratio)
        index = 295 if n > 3.0 else 0 if n < 0.05 else trunc((n - 0.05) / 0.01 + 0.05)
        print('    //   %s handle at %d px -> %d Hz, %.4f octaves, index %d'
              % ('right' if right else 'left', px, fx, n, index))


if __name__ == '__main__':
    main()
    geometry()
