-- The tables of the current version's database that the import writes and reads.
-- Tests and the demo create a target database from this file; the import itself
-- never creates or alters a table.

CREATE TABLE clienti (
    id INTEGER PRIMARY KEY,
    codice TEXT,
    RagioneSociale TEXT,
    nome TEXT,
    indirizzo TEXT,
    cap TEXT,
    "città" TEXT,
    prov TEXT,
    nazione TEXT,
    telefono TEXT,
    fax TEXT,
    cellulare TEXT,
    codicefiscale TEXT,
    partitaiva TEXT,
    email TEXT,
    web TEXT
);
-- Every imported row is first looked up by its code: without an index each lookup scans the table.
CREATE INDEX clienti_codice ON clienti (codice);

CREATE TABLE fornitori (
    id INTEGER PRIMARY KEY,
    codice TEXT,
    RagioneSociale TEXT,
    nome TEXT,
    indirizzo TEXT,
    cap TEXT,
    "città" TEXT,
    prov TEXT,
    nazione TEXT,
    telefono TEXT,
    fax TEXT,
    cellulare TEXT,
    codicefiscale TEXT,
    partitaiva TEXT,
    email TEXT,
    web TEXT
);
CREATE INDEX fornitori_codice ON fornitori (codice);

CREATE TABLE rubrica (
    id INTEGER PRIMARY KEY,
    codice TEXT,
    RagioneSociale TEXT,
    nome TEXT,
    indirizzo TEXT,
    cap TEXT,
    "città" TEXT,
    prov TEXT,
    nazione TEXT,
    telefono TEXT,
    fax TEXT,
    cellulare TEXT,
    codicefiscale TEXT,
    partitaiva TEXT,
    email TEXT,
    web TEXT
);
CREATE INDEX rubrica_codice ON rubrica (codice);

-- Stock and price-list rows point at an article by its id, so an id once given is never given again.
CREATE TABLE articoli (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    codice TEXT,
    descrizione TEXT,
    aliquotaiva REAL,
    um TEXT
);
CREATE INDEX articoli_codice ON articoli (codice);

CREATE TABLE magazzini (
    id INTEGER PRIMARY KEY,
    nome TEXT
);

CREATE TABLE listini (
    id INTEGER PRIMARY KEY
);

CREATE TABLE giacenze (
    id INTEGER PRIMARY KEY,
    idarticolo INTEGER,
    idmagazzino INTEGER,
    giacenza REAL
);

CREATE TABLE righelistino (
    id INTEGER PRIMARY KEY,
    idlistino INTEGER,
    idarticolo INTEGER,
    Articolo TEXT,
    costo REAL,
    sconto REAL,
    ricarico REAL,
    prezzo REAL
);
