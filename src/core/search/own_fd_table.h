#pragma once

namespace spravka {

// Gives the calling thread a descriptor table of its own, a copy of the
// process's, so that its opens and closes no longer take the lock of the table
// every other thread shares. Descriptors open before the call stay valid in
// the copy; those the thread opens afterwards are its own (no other thread
// sees them) and must be closed by it; the copy goes when the thread ends.
// Only for short-lived helpers that open and close files themselves, never
// for a thread that hands descriptors to others. Returns false where the
// system cannot (the thread then goes on with the shared table).
bool OwnDescriptorTable() noexcept;

}  // namespace spravka
