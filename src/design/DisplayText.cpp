#include "design/DisplayText.h"

#include <QCache>
#include <QPainter>
#include <QTextLayout>
#include <QVector>
#include <array>
#include <hb-ot.h>
#include <hb.h>
#include <limits>
#include <memory>

namespace {

hb_blob_t *referenceTable(hb_face_t *, hb_tag_t tag, void *userData)
{
    const auto *raw = static_cast<const QRawFont *>(userData);
    const char name[4] = { char((tag >> 24) & 0xFF), char((tag >> 16) & 0xFF),
        char((tag >> 8) & 0xFF), char(tag & 0xFF) };
    auto *table = new QByteArray(raw->fontTable(name));
    if (table->isEmpty()) {
        delete table;
        return nullptr;
    }
    return hb_blob_create(table->constData(), static_cast<unsigned>(table->size()),
        HB_MEMORY_MODE_READONLY, table, [](void *data) { delete static_cast<QByteArray *>(data); });
}

bool hasFeature(hb_face_t *face, hb_tag_t table, hb_tag_t feature)
{
    hb_tag_t tags[128];
    unsigned start = 0;
    for (;;) {
        unsigned count = 128;
        const unsigned total
            = hb_ot_layout_table_get_feature_tags(face, table, start, &count, tags);
        for (unsigned i = 0; i < count; ++i) {
            if (tags[i] == feature)
                return true;
        }
        start += count;
        if (count == 0 || start >= total)
            return false;
    }
}

struct FaceDeleter
{
    void operator()(hb_face_t *face) const { hb_face_destroy(face); }
};
struct FontDeleter
{
    void operator()(hb_font_t *font) const { hb_font_destroy(font); }
};
struct BufferDeleter
{
    void operator()(hb_buffer_t *buffer) const { hb_buffer_destroy(buffer); }
};

// How each of the face's digits 0–9 is drawn with equal widths: the glyph the face gives by
// default and the glyph to draw instead; with the same font engine's advances as the layout's,
// and, for a face without tnum, the shift that centres a digit in the widest digit's cell.
struct DigitTable
{
    bool usedFeature = false;
    std::array<quint32, 10> glyph {};
    std::array<qreal, 10> advance {};
    std::array<quint32, 10> tabularGlyph {};
    std::array<qreal, 10> tabularAdvance {};
    std::array<qreal, 10> shift {};
    bool valid = false;
};

qreal advanceOf(const QRawFont &raw, quint32 glyph)
{
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32> { glyph });
    return advances.isEmpty() ? 0 : advances.first().x();
}

DigitTable buildDigitTable(const QRawFont &raw)
{
    DigitTable table;
    // The face only reads tables from raw, which outlives it.
    std::unique_ptr<hb_face_t, FaceDeleter> face(
        hb_face_create_for_tables(referenceTable, const_cast<QRawFont *>(&raw), nullptr));
    const int upem = qMax(1, raw.unitsPerEm() > 0 ? int(raw.unitsPerEm()) : 1000);
    hb_face_set_upem(face.get(), static_cast<unsigned>(upem));
    std::unique_ptr<hb_font_t, FontDeleter> font(hb_font_create(face.get()));
    hb_font_set_scale(font.get(), upem, upem);
    const hb_tag_t tnum = HB_TAG('t', 'n', 'u', 'm');
    table.usedFeature = hasFeature(face.get(), HB_OT_TAG_GSUB, tnum)
        || hasFeature(face.get(), HB_OT_TAG_GPOS, tnum);
    const hb_feature_t feature { tnum, 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END };

    qreal cell = 0;
    for (int d = 0; d < 10; ++d) {
        hb_codepoint_t glyph = 0;
        if (!hb_font_get_nominal_glyph(font.get(), hb_codepoint_t('0' + d), &glyph))
            return table;
        table.glyph[d] = glyph;
        table.advance[d] = advanceOf(raw, glyph);
        cell = qMax(cell, table.advance[d]);

        std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
        const char digit = char('0' + d);
        hb_buffer_add_utf8(buffer.get(), &digit, 1, 0, 1);
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(font.get(), buffer.get(), table.usedFeature ? &feature : nullptr,
            table.usedFeature ? 1 : 0);
        unsigned count = 0;
        const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
        if (count != 1)
            return table;
        table.tabularGlyph[d] = infos[0].codepoint;
        table.tabularAdvance[d] = advanceOf(raw, infos[0].codepoint);
    }
    // Without tnum every digit gets the widest digit's cell, its glyph centred in it.
    if (!table.usedFeature) {
        for (int d = 0; d < 10; ++d) {
            table.tabularAdvance[d] = cell;
            table.shift[d] = (cell - table.advance[d]) / 2;
        }
    }
    table.valid = true;
    return table;
}

const DigitTable &digitTable(const QRawFont &raw)
{
    // A handful of faces and sizes are in use; each table is built once.
    static QHash<QString, DigitTable> tables;
    const QString key
        = raw.familyName() + u'/' + raw.styleName() + u'/' + QString::number(raw.pixelSize());
    auto found = tables.find(key);
    if (found == tables.end())
        found = tables.insert(key, buildDigitTable(raw));
    return *found;
}

} // namespace

DisplayText::DisplayText(const QString &text, const QFont &font, bool tabularDigits)
    : m_raw(QRawFont::fromFont(font))
{
    if (!m_raw.isValid() || text.isEmpty())
        return;

    // Qt's own layout finds a fallback face for every character the face lacks and orders
    // mixed scripts; only the face's digits are then swapped for equal-width ones.
    // Equal-width digits are set without kerning, which would make them unequal again.
    QFont shapedFont = font;
    if (tabularDigits)
        shapedFont.setKerning(false);
    QTextLayout layout(text, shapedFont);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setLineWidth(std::numeric_limits<int>::max() / 4);
    layout.endLayout();
    const qreal baseline = line.y() + line.ascent();
    m_runs = line.glyphRuns();
    m_advance = line.naturalTextWidth();

    for (QGlyphRun &run : m_runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &p : positions)
            p.ry() -= baseline;
        run.setPositions(positions);
    }
    if (!tabularDigits)
        return;

    const DigitTable &table = digitTable(m_raw);
    if (!table.valid)
        return;
    m_usedFeature = table.usedFeature;
    const QString family = m_raw.familyName();

    // Every digit of the face changes its width by a little; everything to its right moves by
    // the same amount.
    struct Change
    {
        qreal x;
        qreal delta;
    };
    QList<Change> changes;
    for (QGlyphRun &run : m_runs) {
        if (run.rawFont().familyName() != family)
            continue;
        QList<quint32> glyphs = run.glyphIndexes();
        QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            for (int d = 0; d < 10; ++d) {
                if (glyphs.at(i) != table.glyph[d])
                    continue;
                glyphs[i] = table.tabularGlyph[d];
                changes.append({ positions.at(i).x(), table.tabularAdvance[d] - table.advance[d] });
                positions[i].rx() += table.shift[d];
                break;
            }
        }
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
    }
    if (changes.isEmpty())
        return;
    for (QGlyphRun &run : m_runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &p : positions) {
            qreal moved = 0;
            for (const Change &change : std::as_const(changes)) {
                if (change.x < p.x() - 0.001)
                    moved += change.delta;
            }
            p.rx() += moved;
        }
        run.setPositions(positions);
    }
    for (const Change &change : std::as_const(changes))
        m_advance += change.delta;
}

qreal DisplayText::advance() const
{
    return m_advance;
}

qreal DisplayText::ascent() const
{
    return m_raw.isValid() ? m_raw.ascent() : 0;
}

qreal DisplayText::descent() const
{
    return m_raw.isValid() ? m_raw.descent() : 0;
}

bool DisplayText::usedFeature() const
{
    return m_usedFeature;
}

void DisplayText::draw(QPainter &painter, const QPointF &baseline) const
{
    for (const QGlyphRun &run : m_runs)
        painter.drawGlyphRun(baseline, run);
}
