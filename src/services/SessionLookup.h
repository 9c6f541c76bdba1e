#pragma once

class Manager;

// The session manager if one exists; never creates one, so an analytics or ad call in a scene
// without a session does nothing instead of starting a session of its own.
Manager* FindSessionManager();
