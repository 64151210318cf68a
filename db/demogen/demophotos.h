// Small portrait pictures for the demo: a head and shoulders on a coloured background, drawn
// pixel by pixel from the demo's random source, encoded half as JPEG and half as PNG (the two
// formats the photo columns hold).
#pragma once

#include <QByteArray>
#include <QList>

class DemoRandom;

class DemoPhotos {
public:
    DemoPhotos(DemoRandom& random, int count);

    int count() const { return int(m_photos.size()); }
    const QByteArray& photo(int index) const { return m_photos.at(index); }
    bool isJpeg(int index) const { return index % 2 == 0; }
    // The SQL that creates the temporary table demo_photo(id, pic) with every photo.
    QString tableSql() const;

private:
    QList<QByteArray> m_photos;
};
