#pragma once
// One game to a folder. The game keeps its settings and scores in the folder
// it runs in, so two copies there would overwrite each other's saves. The
// first copy started in a folder holds a lock file there, swivlet.lock, and
// listens on a local socket named after the folder; a later copy finds the
// lock held, asks that copy to come to the front, and ends.

#include <functional>

#include <QLockFile>
#include <QString>

#include "program/local_call.h"

class FolderLock {
public:
    enum class Claim {
        // This copy holds the folder, and hears the later ones.
        kHeld,
        // The copy that holds the folder answered: this one is to end, having
        // shown and written nothing.
        kHeldByAnother,
        // No lock to be had: a folder this user may not write, something at
        // the lock's name that is no lock file, or a holder that does not
        // answer. The game plays as it always did, unlocked.
        kNone,
    };

    // Claims folder for this copy. Where another copy holds it, waits a few
    // seconds at most for that one to answer.
    explicit FolderLock(const QString& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Claim claim() const { return claim_; }

    // Called on this thread, from its event loop, each time a later copy
    // asks the holder to come to the front.
    void OnAsked(std::function<void()> comeToFront) { comeToFront_ = std::move(comeToFront); }

private:
    // Released, and its file removed, after the listener has stopped.
    QLockFile lock_;
    LocalListener listener_;
    Claim claim_ = Claim::kNone;
    std::function<void()> comeToFront_;
};
