-- Member database (placeholder: reference tables only)
create table intax (
  tdate varchar(8) not null, tseq integer not null,
  tgkumk numeric(15,0), thkumk numeric(15,0),
  tkumk1 numeric(15,0), tkumk2 numeric(15,0), tkumk3 numeric(15,0), tkumk4 numeric(15,0),
  tkumk5 numeric(15,0), tkumk6 numeric(15,0), tkumk7 numeric(15,0), tkumk8 numeric(15,0),
  tkumk9 numeric(15,0), tkumk10 numeric(15,0), tkumk11 numeric(15,0),
  tkkumk numeric(15,0), tkrate1 numeric(7,3), tkrate2 numeric(7,3), tkijun varchar(1),
  primary key (tdate, tseq));
create table boyuntax (
  bygubn varchar(1) not null, bydate varchar(8) not null, bycode varchar(10),
  bygkumk numeric(15,0), byhkumk numeric(15,0), bypkumk numeric(15,0), bybkumk numeric(15,0),
  byekumk numeric(15,0), byrate1 numeric(7,3), byrate2 numeric(7,3), byrate3 numeric(7,3),
  primary key (bygubn, bydate));
