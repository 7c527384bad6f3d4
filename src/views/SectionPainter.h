#pragma once

#include "design/Appearance.h"
#include "time/TimePoint.h"

#include <QCoreApplication>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <QUuid>

class QPainter;
class ReminderRow;
class SectionRows;

/// Paints a reminder section from its data: the header with its three texts and rule, the
/// empty-state line, the rows and the fading ghosts of removed rows.
class SectionPainter
{
    Q_DECLARE_TR_FUNCTIONS(SectionPainter)

public:
    static constexpr qreal headerSize = 8;
    static constexpr qreal emptySize = 26;
    static constexpr int headerSpacing = 8;
    static constexpr int emptyPadding = 18;

    /// What the section shows at one moment, besides its rows.
    struct Frame
    {
        QStringList headerTexts;
        int headerTextHeight = 0;
        int headerHeight = 0;
        int width = 0;
        bool sent = false;
        QUuid hoverId;
        /// The store's clock, for the countdowns.
        TimePoint now = 0;
        /// The wall clock, for the day labels.
        TimePoint wallNow = 0;
    };

    static QString emptyText();
    static QFont emptyFont();
    /// Height of the empty-state line's text.
    static int emptyTextHeight();

    /// Paints everything of `rows` that reaches into `clip`.
    static void paint(QPainter &painter, const QRect &clip, const Frame &frame,
        const SectionRows &rows, const ReminderRow &row, Appearance appearance);

private:
    static void paintHeader(QPainter &painter, const Frame &frame, Appearance appearance);
};
