-- What a freshly set-up shop has before its first import: two warehouses and two price lists.
INSERT INTO magazzini (id, nome) VALUES (1, 'Sede'), (2, 'Negozio');
INSERT INTO listini (id) VALUES (1), (2);
