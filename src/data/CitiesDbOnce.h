#pragma once

#include <memory>

class CitiesDb;

// The city database of the program's files, opened at its first use and kept
// until this object goes (or close()).
class CitiesDbOnce {
public:
    CitiesDbOnce();
    ~CitiesDbOnce();

    // Throws VistarelError when the database cannot be opened; the next use
    // tries again.
    CitiesDb& get();
    void close();

private:
    std::unique_ptr<CitiesDb> m_db;
};
