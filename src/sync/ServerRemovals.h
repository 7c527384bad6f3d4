#pragma once

/// Whether the server's word that synced reminders are gone is believed. A server that was
/// reset, restored from a backup or had its list made again answers as if the user had deleted
/// every task; a sync that believed it would delete the reminders here too. Removals that are
/// not believed are undone: the reminders are sent to the server again.
namespace ServerRemovals {

/// How the sync learnt that the tasks are gone.
enum class Source {
    /// Reported one by one against a sync token the server still knew.
    Reported,
    /// Missing from a full listing of a server that has no sync-collection report (every sync
    /// lists, so that is how a deletion elsewhere shows).
    Listed,
    /// Missing from a full listing after the server refused the sync token: it has forgotten its
    /// history (a reset, a restored backup, the list made again), so a missing task may have been
    /// lost rather than deleted.
    Relisted,
};

/// Up to this many synced reminders may go in one sync whatever share of the list they are:
/// the few a person deletes at once on another device.
constexpr int kFew = 3;

/// Whether `gone` of the `synced` reminders on the server (those Tollo had agreed with it) are
/// taken as deleted there. Never after a refused token; otherwise where they are at most `kFew`,
/// or at most half of the list.
bool believed(Source source, int gone, int synced);

} // namespace ServerRemovals
