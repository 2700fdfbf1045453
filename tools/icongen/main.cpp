// Draws the application's icon at the sizes of the hicolor icon theme.
//
//     icongen <icon.svg> <output folder> <size>...
//
// writes <out>/<size>x<size>/apps/<name of the SVG>.png, the pictures the
// install puts under share/icons/hicolor, and <out>/icons.qrc, which lists
// them under the resource prefix /Icon: the window's icon where no installed
// theme has it.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        QTextStream(stderr) << "usage: icongen <icon.svg> <output folder> <size>...\n";
        return 2;
    }
    const QString svgFile = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QSvgRenderer svg(svgFile);
    if (!svg.isValid()) {
        QTextStream(stderr) << "cannot read " << svgFile << "\n";
        return 1;
    }
    const QString name = QFileInfo(svgFile).completeBaseName() + QStringLiteral(".png");
    QString qrc = "<RCC>\n  <qresource prefix=\"/Icon\">\n";
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) {
            QTextStream(stderr) << "bad size " << argv[i] << "\n";
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = out + "/" + folder + "/" + name;
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            svg.render(&p, QRectF(0, 0, size, size));
        }
        if (!QDir().mkpath(out + "/" + folder) || !img.save(file)) {
            QTextStream(stderr) << "cannot write " << file << "\n";
            return 1;
        }
        qrc += QStringLiteral("    <file alias=\"%1.png\">%2</file>\n").arg(size).arg(file);
    }
    qrc += "  </qresource>\n</RCC>\n";
    QFile q(out + "/icons.qrc");
    if (!q.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    q.write(qrc.toUtf8());
    return 0;
}
