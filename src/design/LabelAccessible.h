#pragma once

#include <QAccessibleWidget>

/// The painted labels (EyebrowLabel, DisplayLabel) for assistive technology: static text whose
/// name is what they show, unless an accessible name was set.
class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(QWidget *label);

    /// Makes Qt ask this class for the painted labels; once per process.
    static void install();
    /// Tells assistive technology that `label`'s text changed.
    static void textChanged(QWidget *label);

    QString text(QAccessible::Text t) const override;
};
