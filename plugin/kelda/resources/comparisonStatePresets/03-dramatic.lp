<?xml version="1.0" encoding="UTF-8"?>
<configuration>
  <filter name="ToneMappingFilter">
    <parameter name="depthRadioButtons" value="3" valueType="int"/>
    <parameter name="detailRadioButtons" value="3" valueType="int"/>
    <parameter name="dramaRadioButtons" value="4" valueType="int"/>
    <parameter name="strength" value="0.8" valueType="float"/>
    <parameter name="styleStrength" value="0.8" valueType="float"/>
    <parameter name="contrast" value="0.7" valueType="float"/>
    <parameter name="saturation" value="0.55" valueType="float"/>
    <parameter name="structureStrength" value="0.7" valueType="float"/>
    <parameter name="vignettePreset" value="2" valueType="int"/>
  </filter>
  <group name="general">
    <key name="name" type="string" value="Dramatic"/>
  </group>
</configuration>
