-- Image database (placeholder)
create table orvlinkconf (linkname text primary key, conninfo text not null);
