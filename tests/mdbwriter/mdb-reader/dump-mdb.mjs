// Prints an Access file as JSON, read by mdb-reader: the stored password, and each user table's
// columns and rows (rows as arrays in column order). Doubles are printed as strings so that -0
// survives; everything else keeps its JSON type.
import MDBReader from "mdb-reader";
import { readFileSync } from "node:fs";

const reader = new MDBReader(readFileSync(process.argv[2]));
const tables = reader.getTableNames().map((name) => {
  const table = reader.getTable(name);
  const columns = table.getColumns();
  const rows = table.getData().map((row) =>
    columns.map(({ name, type }) => {
      const value = row[name];
      if (type === "double" && typeof value === "number")
        return Object.is(value, -0) ? "-0" : String(value);
      return value;
    }));
  return { name, columns: columns.map(({ name, type, size }) => ({ name, type, size })), rows };
});
process.stdout.write(JSON.stringify({ password: reader.getPassword(), tables }));
