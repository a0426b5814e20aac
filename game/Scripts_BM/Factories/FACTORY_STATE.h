#pragma once
// What a factory is doing; held by the factory, set only by its production check, never stored.

enum class FACTORY_STATE {
    IDLE = 0,               // nothing in production
    OPERATING = 1,          // something in production and room in storage
    PRODUCTION_PAUSED = 2,  // something in production but the storage is full
};
