#include <QtTest>
class S : public QObject { Q_OBJECT };
QTEST_MAIN(S)
#include "tst_remindersection.moc"
