-- SPDX-License-Identifier: GPL-3.0-or-later
-- The lab archive: one PostgreSQL database that every Tamrix Comm of the lab copies its runs
-- into. Run once by the database's owner, in the database itself:
--     createdb tamrix
--     psql -d tamrix -v ON_ERROR_STOP=1 -f tamrix-lab.sql
--     psql -d tamrix -c "ALTER ROLE tamrix_writer PASSWORD '...'"   (and tamrix_reader)
-- The program makes the same tables itself when it may, but a writer that may create
-- tables may also drop them; made here, the writer gets no more than it needs.

-- Every row is keyed by the instrument ([MQTT] InstrumentId, the host name by default) and
-- the run's uuid, so the instruments of a lab never collide; a batch sent twice adds nothing.
CREATE TABLE IF NOT EXISTS runs (
    instrument text NOT NULL,
    uuid uuid NOT NULL,
    local_id bigint NOT NULL,              -- the run's number in the instrument's archive
    started timestamptz NOT NULL,
    ended timestamptz,
    end_reason text,                       -- stop, close, signal, interrupted, imported
    instrument_version text,
    link_text text,
    sensor_count integer,
    film_number integer,
    film_name text,
    material text,
    density double precision,
    tooling double precision,
    z_factor double precision,
    final_thickness double precision,
    thickness_setpoint double precision,
    time_setpoint double precision,
    sensor_set integer,
    system_params jsonb,
    program_version text,
    host text,
    operator text,
    notes text,
    final_avg_thickness double precision,  -- kA
    duration double precision,             -- s
    source text,
    PRIMARY KEY (instrument, uuid)
);

-- Rate A/s, thickness kA, frequency Hz of sensors 1 to 6; NULL where not read.
CREATE TABLE IF NOT EXISTS readings (
    instrument text NOT NULL,
    run uuid NOT NULL,
    n bigint NOT NULL,                     -- the reading's number in its run
    t double precision,                    -- s since START
    avg_rate double precision,
    avg_thick double precision,
    r1 double precision, h1 double precision, f1 double precision,
    r2 double precision, h2 double precision, f2 double precision,
    r3 double precision, h3 double precision, f3 double precision,
    r4 double precision, h4 double precision, f4 double precision,
    r5 double precision, h5 double precision, f5 double precision,
    r6 double precision, h6 double precision, f6 double precision,
    current integer,                       -- bit j-1: sensor j was read on that tick
    PRIMARY KEY (instrument, run, n)
);

CREATE TABLE IF NOT EXISTS events (
    instrument text NOT NULL,
    run uuid NOT NULL,
    id bigint NOT NULL,                    -- the event's id in the instrument's archive
    t double precision NOT NULL,
    kind text NOT NULL,
    text text NOT NULL,
    PRIMARY KEY (instrument, run, id)
);

CREATE INDEX IF NOT EXISTS runs_started ON runs (started);

-- The instruments' role: adds rows and reads them (ON CONFLICT needs to see the keys), and
-- neither changes nor deletes any.
DO $$ BEGIN
    CREATE ROLE tamrix_writer LOGIN;
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;
-- Whoever looks at the lab's runs.
DO $$ BEGIN
    CREATE ROLE tamrix_reader LOGIN;
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;

REVOKE ALL ON runs, readings, events FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO tamrix_writer, tamrix_reader;
GRANT SELECT, INSERT ON runs, readings, events TO tamrix_writer;
GRANT SELECT ON runs, readings, events TO tamrix_reader;
