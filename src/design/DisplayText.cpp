#include "design/DisplayText.h"

#include <QPainter>
#include <QVector>
#include <hb-ot.h>
#include <hb.h>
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

} // namespace

DisplayText::DisplayText(const QString &text, const QFont &font, bool tabularDigits)
    : m_raw(QRawFont::fromFont(font))
{
    if (!m_raw.isValid() || text.isEmpty())
        return;

    // The face only reads tables from m_raw, which outlives it.
    std::unique_ptr<hb_face_t, FaceDeleter> face(
        hb_face_create_for_tables(referenceTable, &m_raw, nullptr));
    const int upem = qMax(1, m_raw.unitsPerEm() > 0 ? int(m_raw.unitsPerEm()) : 1000);
    hb_face_set_upem(face.get(), static_cast<unsigned>(upem));
    std::unique_ptr<hb_font_t, FontDeleter> hbFont(hb_font_create(face.get()));
    hb_font_set_scale(hbFont.get(), upem, upem);
    const qreal scale = m_raw.pixelSize() / upem;

    const hb_tag_t tnum = HB_TAG('t', 'n', 'u', 'm');
    m_usedFeature = tabularDigits
        && (hasFeature(face.get(), HB_OT_TAG_GSUB, tnum)
            || hasFeature(face.get(), HB_OT_TAG_GPOS, tnum));
    const bool digitCells = tabularDigits && !m_usedFeature;

    std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
    hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const uint16_t *>(text.utf16()),
        int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buffer.get());
    const hb_feature_t feature { tnum, 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END };
    hb_shape(hbFont.get(), buffer.get(), m_usedFeature ? &feature : nullptr, m_usedFeature ? 1 : 0);

    // Without tnum every digit gets the widest digit's cell, its glyph centred in it.
    hb_position_t cell = 0;
    if (digitCells) {
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
            hb_codepoint_t glyph = 0;
            if (hb_font_get_nominal_glyph(hbFont.get(), digit, &glyph))
                cell = qMax(cell, hb_font_get_glyph_h_advance(hbFont.get(), glyph));
        }
    }

    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    QList<quint32> glyphs;
    QList<QPointF> points;
    glyphs.reserve(count);
    points.reserve(count);
    qreal pen = 0;
    for (unsigned i = 0; i < count; ++i) {
        hb_position_t advance = positions[i].x_advance;
        hb_position_t shift = 0;
        const auto cluster = qsizetype(infos[i].cluster);
        if (cell > 0 && cluster < text.size() && text.at(cluster).isDigit()) {
            shift = (cell - advance) / 2;
            advance = cell;
        }
        glyphs.append(infos[i].codepoint);
        points.append(
            QPointF(pen + (positions[i].x_offset + shift) * scale, -positions[i].y_offset * scale));
        pen += advance * scale;
    }
    m_advance = pen;
    m_run.setRawFont(m_raw);
    m_run.setGlyphIndexes(glyphs);
    m_run.setPositions(points);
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
    if (!m_run.isEmpty())
        painter.drawGlyphRun(baseline, m_run);
}
