#pragma once

#include "integration/PrivateSession.h"

#include <QTest>

// Starts `session` with `options`, or skips the test where this machine cannot host a systemd
// user manager (never on CI, where it must run).
#define TOLLO_START_SESSION(session, options)                                                    \
    do {                                                                                         \
        if ((options).systemd) {                                                                 \
            if (const auto tolloWhy = PrivateSession::systemdUnavailableReason()) {              \
                if (PrivateSession::onCi())                                                      \
                    QFAIL(qPrintable(*tolloWhy));                                                \
                QSKIP(qPrintable(*tolloWhy));                                                    \
            }                                                                                    \
        }                                                                                        \
        if (const auto tolloError = (session).start(options))                                    \
            QFAIL(qPrintable(*tolloError));                                                      \
    } while (false)
